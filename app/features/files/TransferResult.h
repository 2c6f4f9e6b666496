// What became of an export or an import: the value (the file written, the new user light)
// or why there is none, in words a caller can show ("... is too large", "the disk holding
// ... is full"). It reads like a std::optional of the value, which is what these actions
// returned before they said why, so callers of that form keep working.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace vekora {

enum class TransferStatus {
    Ok,
    Cancelled,      // the user cancelled the file or folder dialog
    Refused,        // the action is not possible now (nothing selected, read-only profile)
    Missing,        // the file does not exist or cannot be read
    TooLarge,       // the file is larger than any file of this kind can be
    NotWellFormed,  // the file is not well-formed XML
    WrongKind,      // well-formed, but holds nothing this action can use
    NotStored,      // the store refused the change; nothing of the file was kept
    NotWritten,     // the exported file could not be written
};

template <typename T>
class TransferResult {
public:
    TransferResult(T value) : value_(std::move(value)) {}
    static TransferResult Failed(TransferStatus status, std::string reason) {
        TransferResult r;
        r.status_ = status == TransferStatus::Ok ? TransferStatus::NotStored : status;
        r.reason_ = std::move(reason);
        return r;
    }

    bool ok() const { return status_ == TransferStatus::Ok; }
    bool has_value() const { return ok(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }
    const T& value() const { return value_.value(); }

    TransferStatus status() const { return status_; }
    // An English phrase without a final full stop; empty on success.
    const std::string& reason() const { return reason_; }

    // Transitional, see the top of this file.
    operator std::optional<T>() const { return value_; }

private:
    TransferResult() = default;

    std::optional<T> value_;
    TransferStatus status_ = TransferStatus::Ok;
    std::string reason_;
};

}  // namespace vekora
