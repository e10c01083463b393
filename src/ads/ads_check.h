#pragma once

#include <string>

#include "platform/core/Component.h"

namespace df {

// The ad test panel: each network button raises its advertising flag in the
// settings store once; "Reset" lowers them all and rearms the buttons.
class ads_check : public Component {
  public:
    void Awake() override;
    // Bound to the panel's buttons, each passing its own text.
    void On_Button(const std::string& text);

  private:
    void Reset();
    void Raise(bool& flag, const char* key);

    bool ovia_bool = true;
    bool heyzap_bool = true;
    bool chartboost_bool = true;
};

}  // namespace df
