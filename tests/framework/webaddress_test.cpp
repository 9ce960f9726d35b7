#include "framework/webaddress.h"
#include "support/shown_addresses.h"

#include <gtest/gtest.h>

// Only web and mail addresses reach the system; a text that would open a local file, start a
// program through a scheme handler or is no address at all goes nowhere.
TEST(ShowURL, HandsOnlyWebAddressesToTheSystem)
{
    const struct {
        const char* text;
        bool opened;
    } cases[] = {
        {"https://pictavo.example.org/paypal.php?app=Pictavo", true},
        {"http://pictavo.example.org/", true},
        {"mailto:maker@example.org", true},
        {"file:///etc/passwd", false},
        {"/etc/passwd", false},
        {"www.example.org", false},
        {"javascript:alert(1)", false},
        {"vscode://open?file=x", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testing_support::ShownAddresses shown;
        fw::ShowURL(QString::fromUtf8(c.text));
        EXPECT_EQ(shown.addresses.size(), c.opened ? 1u : 0u);
        if (c.opened && !shown.addresses.empty()) {
            EXPECT_EQ(shown.addresses[0], QString::fromUtf8(c.text));
        }
    }
}
