#pragma once

namespace df {

// What the shot budget needs of the section sequence that sits above it. The
// level scene hands the sequence to UIGameManager::sectionManager.
class SectionFlow {
  public:
    virtual ~SectionFlow() = default;
    /// Ends the current section as cleared: the next section, or after the last
    /// one the next level. The shot budget calls it from its frame update when a
    /// bonus shot comes to rest outside the pocket; the pocket hole calls it too.
    virtual void NextSectionLoad() = 0;
};

}  // namespace df
