#include "internal/base/error.h"

namespace base {

struct Error::Node {
  std::string message;
  ErrorKind kind = ErrorKind::Other;
  Error cause;
  std::vector<Error> joined;
};

Error Error::New(std::string message, ErrorKind kind) {
  Error e;
  auto n = std::make_shared<Node>();
  n->message = std::move(message);
  n->kind = kind;
  e.node_ = std::move(n);
  return e;
}

Error Error::Wrap(std::string_view context, const Error& cause) {
  std::string text(context);
  text += ": ";
  text += cause.Message();
  return WithCause(std::move(text), cause);
}

Error Error::WithCause(std::string message, const Error& cause) {
  Error e;
  auto n = std::make_shared<Node>();
  n->message = std::move(message);
  n->cause = cause;
  e.node_ = std::move(n);
  return e;
}

const std::string& Error::Message() const {
  static const std::string empty;
  return node_ ? node_->message : empty;
}

Error Error::Cause() const { return node_ ? node_->cause : Error(); }

const std::vector<Error>& Error::Joined() const {
  static const std::vector<Error> none;
  return node_ ? node_->joined : none;
}

ErrorKind Error::Kind() const {
  for (const Node* n = node_.get(); n != nullptr; n = n->cause.node_.get()) {
    if (n->kind != ErrorKind::Other) return n->kind;
    for (const Error& j : n->joined) {
      if (ErrorKind k = j.Kind(); k != ErrorKind::Other) return k;
    }
  }
  return ErrorKind::Other;
}

bool Error::Is(const Error& target) const {
  if (!target.node_) return !node_;
  for (const Node* n = node_.get(); n != nullptr; n = n->cause.node_.get()) {
    if (n == target.node_.get()) return true;
    for (const Error& j : n->joined) {
      if (j.Is(target)) return true;
    }
  }
  return false;
}

bool Error::Is(ErrorKind kind) const {
  for (const Node* n = node_.get(); n != nullptr; n = n->cause.node_.get()) {
    if (n->kind == kind) return true;
    for (const Error& j : n->joined) {
      if (j.Is(kind)) return true;
    }
  }
  return false;
}

Error Join(std::vector<Error> errors) {
  std::vector<Error> kept;
  for (auto& e : errors) {
    if (e) kept.push_back(std::move(e));
  }
  if (kept.empty()) return Error();
  std::string text;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i) text += '\n';
    text += kept[i].Message();
  }
  Error out = Error::New(std::move(text));
  // The node is freshly made and not yet shared: attach the joined list.
  auto* n = const_cast<Error::Node*>(out.node_.get());
  n->joined = std::move(kept);
  return out;
}

}  // namespace base
