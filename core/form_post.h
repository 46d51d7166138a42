// A form POST whose answer arrives on a later frame. The ad controller
// fetches its configuration through one that the hub is given, so tests hand
// it a fake and the game the HTTP client.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ps {

struct FormAnswer {
  bool done = false;
  bool succeeded = false;  // an answer with a 2xx status
  std::string body;
  std::string error;  // why it failed; empty otherwise
};

class FormPoster {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  virtual ~FormPoster() = default;
  virtual std::shared_ptr<const FormAnswer> PostForm(const std::string& url,
                                                     const Fields& fields) = 0;
};

}  // namespace ps
