#pragma once
#include <optional>
#include <string>

namespace sdk {

// Why a load or a show failed, as the mediation SDK reports it.
enum class MediationErrorCode {
  Unspecified,
  NoFill,
  AdLoadFailed,
  AdDisplayFailed,
  NetworkError,
  NetworkTimeout,
  NoNetwork,
  FullscreenAdAlreadyShowing,
  FullscreenAdNotReady,
};

std::string MediationErrorCodeName(MediationErrorCode code);
// The code named `name` ("NoFill"), or none for a name the SDK does not know.
std::optional<MediationErrorCode> MediationErrorCodeFromName(const std::string& name);

struct MediationErrorInfo {
  MediationErrorCode Code = MediationErrorCode::Unspecified;
  std::string Message;

  // The SDK's text form of the error, as the game writes it to its log.
  std::string ToString() const;
};

}  // namespace sdk
