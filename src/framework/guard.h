#pragma once

#include <QString>
#include <functional>
#include <type_traits>

namespace fw {

// Shows an error that escaped application code. The default shows a message box through the
// dialog seam; tests can install their own sink to collect the reports.
void reportUnhandledError(const QString& message);
using ErrorSink = std::function<void(const QString&)>;
void setErrorSink(ErrorSink sink); // empty sink: back to the message box

// The single entry point from Qt into application code. Every event, handler, menu action and drop
// runs through it, so no exception ever crosses Qt's event loop. When the call throws, the error is
// reported and the fallback value is returned.
template <class F, class R = std::invoke_result_t<F>>
R guarded(F&& call, R fallback = R{})
    requires(!std::is_void_v<R>)
{
    try {
        return call();
    } catch (const std::exception& e) {
        reportUnhandledError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportUnhandledError(QStringLiteral("An unknown error occurred."));
    }
    return fallback;
}

template <class F>
void guarded(F&& call)
    requires std::is_void_v<std::invoke_result_t<F>>
{
    try {
        call();
    } catch (const std::exception& e) {
        reportUnhandledError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportUnhandledError(QStringLiteral("An unknown error occurred."));
    }
}

} // namespace fw
