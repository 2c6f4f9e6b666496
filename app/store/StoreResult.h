// What became of a store operation: success, or the kind of failure with a reason a caller
// can show ("the disk holding ... is full"). Every write of the configuration database, the
// settings file and the folders returns one; reads that can tell "nothing there" from "could
// not read" return one too.
//
// Results still convert implicitly to the plain value the operations returned before (bool
// for StoreResult, the id or count for StoreValue), so that callers written against those
// values keep compiling while they are moved over to looking at ok() and reason().
#pragma once

#include <string>
#include <utility>

namespace vekora {

enum class StoreError {
    None,
    NoDatabase,  // no database is open: a model without one, or the open failed
    ReadOnly,    // the file or its folder cannot be written (permissions, read-only mount)
    DiskFull,    // no space left (or the quota is used up)
    Damaged,     // the file is damaged or is not a database; it is left untouched
    Busy,        // another program held the file longer than we wait
    NotFound,    // a read found no such row or value
    TooLarge,    // a file beyond the size the program reads
    Invalid,     // the request or the file cannot be stored as it is
    Io,          // any other read or write error
};

class StoreResult {
public:
    // Success.
    StoreResult() = default;
    static StoreResult Failure(StoreError error, std::string reason) {
        StoreResult r;
        r.error_ = error == StoreError::None ? StoreError::Io : error;
        r.reason_ = std::move(reason);
        return r;
    }

    bool ok() const { return error_ == StoreError::None; }
    // Transitional, see the top of this file.
    operator bool() const { return ok(); }

    StoreError error() const { return error_; }
    // An English phrase without a final full stop, empty on success.
    const std::string& reason() const { return reason_; }

private:
    StoreError error_ = StoreError::None;
    std::string reason_;
};

// A value with the result of the operation that produced it. On failure the value is what
// the operation answered before results existed (-1 or 0 for ids, 0 for counts).
template <typename T>
class StoreValue {
public:
    StoreValue(T value) : value_(std::move(value)) {}
    StoreValue(T value, StoreResult result)
        : value_(std::move(value)), result_(std::move(result)) {}

    bool ok() const { return result_.ok(); }
    const T& value() const { return value_; }
    const StoreResult& result() const { return result_; }
    StoreError error() const { return result_.error(); }
    const std::string& reason() const { return result_.reason(); }

    // Transitional, see the top of this file.
    operator T() const { return value_; }

private:
    T value_;
    StoreResult result_;
};

// The result of a failed system call on `path`, judged by errno `error`: read-only file
// systems and missing permissions are ReadOnly, a full disk or quota DiskFull, the rest Io.
// `action` says what was being done ("write", "create the folder").
StoreResult ErrnoFailure(int error, const std::string& action, const std::string& path);

}  // namespace vekora
