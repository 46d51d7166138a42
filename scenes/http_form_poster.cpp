/*
 * Sends forms through the runtime's client and keeps each request paired with the answer its
 * caller already holds, until an update finds the request done.
 */
#include "scenes/http_form_poster.h"

#include <algorithm>

#include "core/runtime.h"

namespace ps {

std::shared_ptr<const FormAnswer> HttpFormPoster::PostForm(const std::string& url,
                                                           const Fields& fields) {
  HttpFields form(fields.begin(), fields.end());
  auto answer = std::make_shared<FormAnswer>();
  pending_.emplace_back(Runtime::Get().http().PostForm(url, form, limits), answer);
  Update();  // an offline client fails at once
  return answer;
}

void HttpFormPoster::Update() {
  // The test itself copies the result, so an answer is filled once, just as its pair leaves the
  // list.
  std::erase_if(pending_, [](const auto& p) {
    const auto& [request, answer] = p;
    if (!request->done()) return false;
    answer->succeeded = request->succeeded();
    answer->body = request->body();
    answer->error = request->error();
    answer->done = true;
    return true;
  });
}

}  // namespace ps
