#pragma once

#include <string>
#include <vector>

namespace df {

// What an ad load asks the network for. The game only ever sends plain
// requests: no keywords, no targeting, no test devices.
class AdRequest {
  public:
    class Builder {
      public:
        Builder& AddKeyword(std::string keyword);
        AdRequest Build() const;

      private:
        std::vector<std::string> keywords_;
    };

    const std::vector<std::string>& keywords() const { return keywords_; }
    bool plain() const { return keywords_.empty(); }

  private:
    std::vector<std::string> keywords_;
};

}  // namespace df
