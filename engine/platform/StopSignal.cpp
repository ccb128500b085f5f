#include "engine/platform/StopSignal.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace engine {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int number) {
  stopSignal = number;
  // The next one takes the default action: the process ends even if no frame comes round.
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
}

}  // namespace

void StopSignal::Install() {
  for (int number : {SIGTERM, SIGINT}) {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, nullptr);
  }
}

int StopSignal::received() { return stopSignal; }

const char* StopSignal::Name(int number) {
  switch (number) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
  }
  return "";
}

}  // namespace engine
