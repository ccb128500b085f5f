#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>

#include "engine/core/Ref.h"

// A parameterless callback bound to the component whose method it calls. Two listeners are the same
// when they name the same owner and the same method; a destroyed owner's listener is skipped.
class Listener {
 public:
  Listener() = default;

  template <class T>
  Listener(T* owner, void (T::*method)())
      : owner_(owner), call_([owner, method] { (owner->*method)(); }), method_(MethodKey(method)) {}

  // A free callback with an explicit owner, for callers that hand over a closure (the ad module's
  // success callback); `key` tells such listeners apart.
  Listener(engine::Object* owner, std::function<void()> call, std::string key)
      : owner_(owner), call_(std::move(call)), method_(std::move(key)) {}

  bool OwnerAlive() const { return owner_ && static_cast<bool>(owner_); }
  void Invoke() const {
    if (OwnerAlive() && call_) call_();
  }
  bool operator==(const Listener& other) const {
    return owner_.get() == other.owner_.get() && method_ == other.method_;
  }

 private:
  template <class M>
  static std::string MethodKey(M method) {
    std::string key(typeid(M).name());
    key.push_back('#');
    char bytes[sizeof(M)];
    std::memcpy(bytes, &method, sizeof(M));
    key.append(bytes, sizeof(M));
    return key;
  }

  engine::Ref<engine::Object> owner_;
  std::function<void()> call_;
  std::string method_;
};
