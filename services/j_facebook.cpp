#include "services/j_facebook.h"

#include "core/log.h"

namespace ps {

// Nothing publishes this object until the sharing service arrives.
void JFacebook::OnShareNative() { log::Warn("sharing not available"); }

}  // namespace ps
