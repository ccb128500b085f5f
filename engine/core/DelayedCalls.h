#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;

// Calls of a behaviour's named method after a delay in scaled time (Invoke, InvokeRepeating).
class DelayedCalls {
 public:
  DelayedCalls();
  void Add(Behaviour* owner, std::string_view method, double at, double repeatRate);
  void Cancel(const Behaviour* owner, const std::string* method);
  bool Has(const Behaviour* owner, const std::string& method) const;
  // Fires every call that is due by `now`, in due order; calls added while firing wait a frame.
  void Tick(double now);
  void Clear() { calls_.clear(); }
  size_t Count() const { return calls_.size(); }

 private:
  struct Call {
    Ref<Behaviour> owner;
    std::string method;
    double at;
    double repeatRate;  // negative: once
    uint64_t sequence;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  uint64_t nextSequence_ = 0;
  // Kept between ticks: the due list, the name being called and names of finished calls.
  static constexpr size_t kSpareNames = 64;
  std::vector<size_t> due_;
  std::string firing_;
  std::vector<std::string> spareNames_;
};

}  // namespace engine
