#pragma once

#include <QString>
#include <stdexcept>

namespace fw {

// Every failure of a framework call arrives as one of these. Application code rarely catches them:
// the dispatch guard reports whatever escapes an event handler.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Use of an object that is none (a missing picture, file item or window).
class NilObjectError : public Error {
public:
    explicit NilObjectError(const QString& what = QStringLiteral("The object does not exist."))
        : Error(what) {}
};

// An index outside a list, a row outside a list box.
class OutOfBoundsError : public Error {
public:
    explicit OutOfBoundsError(const QString& what) : Error(what) {}
};

// A file-system or stream failure: a folder that cannot be made, a write that did not complete.
class IOError : public Error {
public:
    explicit IOError(const QString& what) : Error(what) {}
};

// Throws NilObjectError when the pointer is empty, and hands it back otherwise.
template <class Ptr>
const Ptr& require(const Ptr& object, const char* what = nullptr)
{
    if (!object)
        throw NilObjectError(what ? QString::fromUtf8(what) + QStringLiteral(" does not exist.")
                                  : QStringLiteral("The object does not exist."));
    return object;
}

} // namespace fw
