// levelcheck [content-dir]: judges every level file and prints what is wrong;
// exits 0 when all pass.
#include <cstdio>
#include <string>

#include "levelfile/content.h"
#include "levelfile/level_file.h"
#include "tools/levelcheck/level_check.h"

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ps::ContentDir();
  int failed = 0;
  for (int n = 1; n <= ps::kLevelCount; ++n) {
    const std::string path = ps::levels::LevelPath(dir, n);
    auto problems = ps::levelcheck::CheckLevelFile(path);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty())
      std::printf("%s: ok\n", path.c_str());
    else
      ++failed;
  }
  std::printf("%d of %d levels pass\n", ps::kLevelCount - failed, ps::kLevelCount);
  return failed == 0 ? 0 : 1;
}
