#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

// A delay that is a whole number of frames fires on that frame, not one late through rounding.
static constexpr double kTimeEpsilon = 1e-6;

// Room for a busy moment from the start: a crowd of partners joining in a row has a call pending for
// each, and the first such peak of a run would otherwise allocate the calls and their names.
DelayedCalls::DelayedCalls() {
  calls_.reserve(kSpareNames);
  due_.reserve(kSpareNames);
  spareNames_.resize(kSpareNames);
  for (std::string& name : spareNames_) name.reserve(31);
}

void DelayedCalls::Add(Behaviour* owner, std::string_view method, double at, double repeatRate) {
  // A name's storage from a finished call is reused, so steady invoking allocates nothing.
  std::string name;
  if (!spareNames_.empty()) {
    name = std::move(spareNames_.back());
    spareNames_.pop_back();
  }
  name = method;
  calls_.push_back(Call{Ref<Behaviour>(owner), std::move(name), at, repeatRate, nextSequence_++});
}

void DelayedCalls::Cancel(const Behaviour* owner, const std::string* method) {
  for (Call& c : calls_)
    if (c.owner.get() == owner && (!method || c.method == *method)) c.cancelled = true;
}

bool DelayedCalls::Has(const Behaviour* owner, const std::string& method) const {
  for (const Call& c : calls_)
    if (!c.cancelled && c.owner.get() == owner && c.method == method) return true;
  return false;
}

void DelayedCalls::Tick(double now) {
  std::vector<size_t>& due = due_;
  due.clear();
  for (size_t i = 0; i < calls_.size(); ++i)
    if (!calls_[i].cancelled && calls_[i].at <= now + kTimeEpsilon) due.push_back(i);
  std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
    return calls_[a].at != calls_[b].at ? calls_[a].at < calls_[b].at : calls_[a].sequence < calls_[b].sequence;
  });
  for (size_t index : due) {
    Call& call = calls_[index];
    if (call.cancelled) continue;
    Behaviour* owner = call.owner.get();
    if (!owner) {
      call.cancelled = true;
      continue;
    }
    std::string& method = firing_;  // the call may add calls and move `call`'s name
    method = call.method;
    if (call.repeatRate >= 0)
      call.at += std::max(call.repeatRate, 1e-4);
    else
      call.cancelled = true;
    owner->CallMethod(method);  // may add calls: `call` is not used after this
  }
  auto finished = [](const Call& c) { return c.cancelled || c.owner.WasDestroyed(); };
  for (Call& c : calls_)
    if (finished(c) && spareNames_.size() < kSpareNames) spareNames_.push_back(std::move(c.method));
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), finished), calls_.end());
}

}  // namespace engine
