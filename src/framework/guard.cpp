#include "framework/guard.h"

#include "framework/dialogs.h"

namespace fw {

namespace {
ErrorSink& sink()
{
    static ErrorSink current;
    return current;
}
} // namespace

void setErrorSink(ErrorSink newSink) { sink() = std::move(newSink); }

void reportUnhandledError(const QString& message)
{
    if (sink()) {
        sink()(message);
        return;
    }
    try {
        MsgBox(QStringLiteral("An error occurred and the command was stopped.") + QChar(13) + message);
    } catch (...) {
        // Nothing more can be done for an error raised while reporting an error.
    }
}

} // namespace fw
