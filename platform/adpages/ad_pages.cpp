/*
 * Builds a PageHost on the given runtime and hands its ownership to the caller through the
 * AdPageHost interface.
 */
#include "platform/adpages/ad_pages.h"

#include "platform/adpages/page_host.h"

namespace ps {

std::unique_ptr<AdPageHost> MakeAdPageHost(Runtime& runtime) {
  return std::make_unique<PageHost>(runtime);
}

}  // namespace ps
