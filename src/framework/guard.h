#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <type_traits>

namespace fw {

// Shows an error that escaped application code. The default shows a message box through the
// dialog seam; tests can install their own sink to collect the reports.
void reportUnhandledError(const QString& message);
using ErrorSink = std::function<void(const QString&)>;
// Installs a sink (empty: back to the message box) and answers the one it replaces.
ErrorSink setErrorSink(ErrorSink sink);

// The rule for errors: `guarded` catches only where Qt calls into application code for the user; when
// application code triggers an event itself (sets a list's selection, closes a window, changes a
// control), the handler runs inside that code and its error travels back to the code that triggered it.
//
// So `guarded` reports an error only at the outermost entry: when no application code runs on the
// thread, or when the entry comes from an event loop started inside application code (a modal dialog,
// the queue handled during a long loop, see EventLoopScope). Nested in running application code it lets
// the error pass on. Framework code that triggers an event through Qt's own frames wraps that call in
// throughQt, so that the error is held while Qt returns and is rethrown in the caller's frame.

namespace detail {

struct EntryState {
    int depth = 0;                           // application code frames running, 0 in the event loop
    int loopLevel = 0;                       // the event loop level they run in
    std::exception_ptr* heldError = nullptr; // inside throughQt: where the next entry holds its error
};
EntryState& entryState();
void reportCurrentException();

enum class EntryKind { Outermost, Nested, ThroughQt };

// Marks application code as running while it lives.
class Entry {
public:
    Entry();
    ~Entry() { entryState() = saved_; }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    EntryKind kind() const { return kind_; }
    void hold(std::exception_ptr error) const
    {
        if (!*saved_.heldError)
            *saved_.heldError = std::move(error);
    }

private:
    EntryState saved_;
    EntryKind kind_;
};

// The span of a throughQt call.
class QtFrames {
public:
    explicit QtFrames(std::exception_ptr* held);
    ~QtFrames() { entryState() = saved_; }
    QtFrames(const QtFrames&) = delete;
    QtFrames& operator=(const QtFrames&) = delete;

private:
    EntryState saved_;
};

} // namespace detail

// The entry point from Qt into application code. Every event, handler, menu action and drop runs
// through it, so no exception ever crosses Qt's event loop. At the outermost entry an error is
// reported and the fallback value is returned; nested in application code the error passes on.
template <class F, class R = std::invoke_result_t<F>>
R guarded(F&& call, R fallback = R{})
    requires(!std::is_void_v<R>)
{
    const detail::Entry entry;
    if (entry.kind() == detail::EntryKind::Nested)
        return call();
    try {
        return call();
    } catch (...) {
        if (entry.kind() == detail::EntryKind::ThroughQt)
            entry.hold(std::current_exception());
        else
            detail::reportCurrentException();
    }
    return fallback;
}

template <class F>
void guarded(F&& call)
    requires std::is_void_v<std::invoke_result_t<F>>
{
    guarded([&] {
        call();
        return true;
    }, false);
}

// Runs a Qt call made by application code that may deliver an event to a handler (closing a window,
// clicking a button from code). The handler's error is held until Qt has returned and then rethrown
// here, so it reaches the caller without unwinding through Qt.
template <class F>
decltype(auto) throughQt(F&& call)
{
    std::exception_ptr error;
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
        {
            const detail::QtFrames frames(&error);
            call();
        }
        if (error)
            std::rethrow_exception(error);
    } else {
        auto result = [&] {
            const detail::QtFrames frames(&error);
            return call();
        }();
        if (error)
            std::rethrow_exception(error);
        return result;
    }
}

// While alive, the code runs an event loop (QCoreApplication::processEvents): the events it handles are
// entries from Qt, whose errors are reported there and do not reach the code that runs the loop.
class EventLoopScope {
public:
    EventLoopScope();
    ~EventLoopScope() { detail::entryState() = saved_; }
    EventLoopScope(const EventLoopScope&) = delete;
    EventLoopScope& operator=(const EventLoopScope&) = delete;

private:
    detail::EntryState saved_;
};

} // namespace fw
