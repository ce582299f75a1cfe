// Error values and Result<T>: the one error type of the project.
//
// An Error is a shared, immutable node: a message, an optional wrapped cause
// (or several joined errors) and a kind. Copies share the node, so a stored
// error keeps its identity: Is() compares nodes along the cause chain, which
// is how sentinel errors ("finished smoke test", a closed connection) are
// recognised after any amount of wrapping.
#pragma once

#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace base {

// Kinds that callers and tests check without holding a sentinel value.
enum class ErrorKind {
  Other,
  DeadlineExceeded,
  Closed,
  Canceled,
  NotFound,
  EndOfFile,
};

class Error {
 public:
  // The empty error: no message, no identity. Only useful as "no error" in
  // places that keep an error slot (a stored connection error).
  Error() = default;

  static Error New(std::string message, ErrorKind kind = ErrorKind::Other);
  // "context: cause", keeping cause attached and its kind.
  static Error Wrap(std::string_view context, const Error& cause);
  // A message whose text was formatted elsewhere and which wraps cause.
  static Error WithCause(std::string message, const Error& cause);

  bool ok() const { return node_ == nullptr; }
  explicit operator bool() const { return node_ != nullptr; }

  const std::string& Message() const;
  // The wrapped cause, or the empty error.
  Error Cause() const;
  // The errors of a Join; empty for other errors.
  const std::vector<Error>& Joined() const;
  // The kind of the first error in the chain whose kind is not Other.
  ErrorKind Kind() const;

  // True when target is this error or any error it wraps or joins.
  bool Is(const Error& target) const;
  bool Is(ErrorKind kind) const;

  // Identity: two errors are equal when they are the same stored value.
  friend bool operator==(const Error& a, const Error& b) { return a.node_ == b.node_; }
  friend Error Join(std::vector<Error> errors);

 private:
  struct Node;
  std::shared_ptr<const Node> node_;
};

// Joins several errors; empty ones are dropped. The text is the texts of the
// errors on separate lines. Returns the empty error when nothing remains.
Error Join(std::vector<Error> errors);

template <class T = void>
using Result = std::expected<T, Error>;

inline std::unexpected<Error> Fail(Error e) { return std::unexpected<Error>(std::move(e)); }
inline std::unexpected<Error> Fail(std::string message) {
  return std::unexpected<Error>(Error::New(std::move(message)));
}

// "context: cause" as a failed Result.
inline std::unexpected<Error> FailWrap(std::string_view context, const Error& cause) {
  return std::unexpected<Error>(Error::Wrap(context, cause));
}

}  // namespace base

#define BRENLO_CONCAT_(a, b) a##b
#define BRENLO_CONCAT(a, b) BRENLO_CONCAT_(a, b)

// TRY(expr): returns the error of a failed Result from the enclosing
// function. TRY_ASSIGN(lhs, expr): the same, and assigns the value.
#define TRY(expr)                                                               \
  do {                                                                          \
    auto&& brenlo_try_r = (expr);                                               \
    if (!brenlo_try_r) return std::unexpected(std::move(brenlo_try_r).error()); \
  } while (0)

#define TRY_ASSIGN_IMPL(tmp, lhs, expr)                     \
  auto tmp = (expr);                                        \
  if (!tmp) return std::unexpected(std::move(tmp).error()); \
  lhs = std::move(*tmp)

#define TRY_ASSIGN(lhs, expr) TRY_ASSIGN_IMPL(BRENLO_CONCAT(brenlo_try_, __LINE__), lhs, expr)

// TRY_WRAP(expr, context): like TRY, wrapping the error as "context: cause".
#define TRY_WRAP(expr, context)                                                  \
  do {                                                                           \
    auto&& brenlo_try_r = (expr);                                                \
    if (!brenlo_try_r) return ::base::FailWrap((context), brenlo_try_r.error()); \
  } while (0)
