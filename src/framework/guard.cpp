/*
 * Keeps, per thread, the state each `guarded` entry reads to decide whether an error is reported,
 * passed on or held for throughQt. Entry, QtFrames and EventLoopScope each save that state,
 * install their own and restore it when destroyed, so they must end in reverse order of creation.
 * Reports go to one process-wide sink, or to a message box when none is installed.
 */
#include "framework/guard.h"

#include "framework/dialogs.h"

#include <QThread>

namespace fw {

namespace {
ErrorSink& sink()
{
    static ErrorSink current;
    return current;
}

int currentLoopLevel()
{
    const QThread* thread = QThread::currentThread();
    return thread ? thread->loopLevel() : 0;
}
} // namespace

ErrorSink setErrorSink(ErrorSink newSink) { return std::exchange(sink(), std::move(newSink)); }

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

namespace detail {

EntryState& entryState()
{
    thread_local EntryState state;
    return state;
}

void reportCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        reportUnhandledError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportUnhandledError(QStringLiteral("An unknown error occurred."));
    }
}

Entry::Entry() : saved_(entryState())
{
    const int loop = currentLoopLevel();
    const bool sameLoop = saved_.loopLevel == loop;
    // E.g. entered from the idle loop: Outermost, depth 1; a handler that code triggers in the
    // same loop: Nested, depth 2; one entered from a modal dialog's deeper loop: Outermost again.
    if (saved_.heldError && sameLoop)
        kind_ = EntryKind::ThroughQt;
    else if (saved_.depth > 0 && sameLoop)
        kind_ = EntryKind::Nested;
    else
        kind_ = EntryKind::Outermost;
    entryState() = {kind_ == EntryKind::Outermost ? 1 : saved_.depth + 1, loop, nullptr};
}

QtFrames::QtFrames(std::exception_ptr* held) : saved_(entryState())
{
    entryState() = {saved_.depth, currentLoopLevel(), held};
}

} // namespace detail

EventLoopScope::EventLoopScope() : saved_(detail::entryState()) { detail::entryState() = {}; }

} // namespace fw
