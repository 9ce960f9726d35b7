#pragma once

#include <QString>
#include <functional>

namespace fw {

// Asks the system to open a web address in the default web browser, through the desktop services
// (no shell is involved). It gives no result: an address the browser cannot open is not reported.
// Only http, https and mailto addresses are handed on; any other text is dropped, so that no text can
// open a local file or start a program.
void ShowURL(const QString& address);

// Tests replace what opening an address does: the handler gets each address that would reach the
// desktop services. An empty handler restores them.
void setShowURLHandlerForTesting(std::function<void(const QString& address)> handler);

} // namespace fw
