#pragma once

#include "framework/webaddress.h"

#include <QString>
#include <functional>
#include <vector>

namespace testing_support {

// Records the web addresses handed to the system while it lives, instead of opening them. `onShow`
// runs as each address arrives (for example to see which windows are still open at that moment).
class ShownAddresses {
public:
    ShownAddresses()
    {
        fw::setShowURLHandlerForTesting([this](const QString& address) {
            if (onShow)
                onShow(address);
            addresses.push_back(address);
        });
    }
    ~ShownAddresses() { fw::setShowURLHandlerForTesting({}); }
    ShownAddresses(const ShownAddresses&) = delete;
    ShownAddresses& operator=(const ShownAddresses&) = delete;

    std::vector<QString> addresses;
    std::function<void(const QString&)> onShow;
};

} // namespace testing_support
