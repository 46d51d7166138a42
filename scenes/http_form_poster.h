// The ad controller's configuration fetch on the runtime's HTTP client: the
// answer follows its request, seen once a frame. It sits on the hub's root,
// so it lives as long as the controller that posts through it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/component.h"
#include "core/form_post.h"
#include "core/http.h"

namespace ps {

class HttpFormPoster : public Component, public FormPoster {
 public:
  // The configuration's limits: 20 s in all, 64 KiB of body.
  HttpLimits limits{20, 64 * 1024};

  std::shared_ptr<const FormAnswer> PostForm(const std::string& url, const Fields& fields) override;
  void Update() override;

 private:
  std::vector<std::pair<HttpRequestPtr, std::shared_ptr<FormAnswer>>> pending_;
};

}  // namespace ps
