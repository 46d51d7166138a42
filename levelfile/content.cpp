/*
 * An environment variable that is set but empty counts as unset.
 */
#include "levelfile/content.h"

#include <cstdlib>

namespace ps {

std::string ContentDir() {
  const char* dir = std::getenv("PARKSHIFT_CONTENT");
  if (dir && *dir) return dir;
  return PARKSHIFT_CONTENT_DIR;
}

}  // namespace ps
