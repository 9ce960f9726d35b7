/*
 * Opens web and mail addresses. ShowURL parses the trimmed text in strict mode and accepts only
 * valid http or https addresses with a host, or mailto addresses with a path. It passes an
 * accepted address to a test handler when one is set, and otherwise to QDesktopServices.
 */
#include "framework/webaddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace fw {

namespace {
std::function<void(const QString&)>& showURLHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

bool isWebAddress(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}
} // namespace

void ShowURL(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(url))
        return;
    if (showURLHandler())
        showURLHandler()(url.toString());
    else
        QDesktopServices::openUrl(url);
}

void setShowURLHandlerForTesting(std::function<void(const QString&)> handler)
{
    showURLHandler() = std::move(handler);
}

} // namespace fw
