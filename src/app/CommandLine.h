#pragma once

#include <string>
#include <vector>

#include "app/Options.h"

namespace df {

// Parses the command line; on a bad argument, error holds one clear line.
class CommandLine {
  public:
    static bool Parse(const std::vector<std::string>& args, Options& options, std::string& error);
    static std::string Help();
};

}  // namespace df
