#pragma once
// The error model of the language the exam programs are written in: an error
// is a number with a description, raised as a C++ exception; the last error is
// kept in one process-wide object (`Err`); stretches of code can run with
// errors ignored, where a failing statement is skipped and a failing condition
// takes its true branch.

#include <QString>
#include <exception>
#include <string>
#include <utility>

namespace vb {

// Error numbers that the system reads back.
enum ErrorNumber : int {
    kInvalidCall = 5,
    kOverflow = 6,
    kSubscriptOutOfRange = 9,
    kDivisionByZero = 11,
    kTypeMismatch = 13,
    kFileNotFound = 53,
    kFileExists = 58,
    kPermissionDenied = 70,
    kPathFileAccess = 75,
    kPathNotFound = 76,
    kObjectNotSet = 91,
    kInvalidUseOfNull = 94,
    kCannotCreateObject = 429,
    kMemberNotSupported = 438,
    kApplicationDefined = 1004,
};

// The runtime's own description of an error number ("" for numbers it does
// not describe).
QString defaultDescription(int number);

class Error : public std::exception {
public:
    Error(int number, QString description = {}, QString source = {});
    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString description_;
    QString source_;
    std::string what_;
};

// Raises error `number`; an empty description takes the runtime's own text.
[[noreturn]] void raise(int number, const QString& description = {}, const QString& source = {});

// The process-wide last error (the language's `Err` object).
class ErrObject {
public:
    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    void set(const Error& e);
    void set(int number, const QString& description = {}, const QString& source = {});
    void clear();

private:
    int number_ = 0;
    QString description_;
    QString source_;
};

ErrObject& err();

// Runs `statement` with errors ignored: an error is recorded in `err()` and
// swallowed. Returns true when the statement ran without error.
template <class F>
bool resumeNext(F&& statement) {
    try {
        std::forward<F>(statement)();
        return true;
    } catch (const Error& e) {
        err().set(e);
        return false;
    }
}

// Evaluates a condition with errors ignored: when evaluating it fails, the
// error is recorded and the condition counts as true (the language runs the
// true branch of a test whose condition failed).
template <class F>
bool conditionResumeNext(F&& condition) {
    try {
        return static_cast<bool>(std::forward<F>(condition)());
    } catch (const Error& e) {
        err().set(e);
        return true;
    }
}

// Runs `statement`; on error records it and returns the error number (0 when
// nothing failed). The grader idiom "read a member and look at Err.Number".
template <class F>
int errorNumberOf(F&& statement) {
    err().clear();
    resumeNext(std::forward<F>(statement));
    return err().number();
}

}  // namespace vb
