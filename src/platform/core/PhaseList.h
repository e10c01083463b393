#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace df {

class Component;

// The components one frame phase of a scene visits, in run order (execution order, then
// creation), so a phase costs what its members cost and not what the scene holds. Members may
// come and go while the phase runs.
class PhaseList {
  public:
    /// Adds a component (no-op if it is in already).
    void Add(Component* component);
    /// Removes a component (no-op if it is not in).
    void Remove(Component* component);
    /// Puts a member back in its place after its execution order changed.
    void Reorder(Component* component);
    /// Removes the members for which leave(c) holds, in one pass.
    template <typename Leave>
    void RemoveIf(Leave leave) {
        if (std::erase_if(members_, leave) > 0) {
            ++version_;
        }
    }
    bool empty() const { return members_.empty(); }

    /// Calls visit(c) for the members in run order: those in at the start and those added
    /// during the run behind the one being visited, but none created at or after
    /// `firstNew` (a scene's creation count when the phase began): they wait for the next
    /// frame, as components made during a phase always have.
    template <typename Visit>
    void Run(std::uint64_t firstNew, Visit visit) {
        std::size_t i = 0;
        while (i < members_.size()) {
            Component* c = members_[i];
            if (IsNew(c, firstNew)) {
                ++i;
                continue;
            }
            Key key = KeyOf(c);
            std::uint64_t version = version_;
            visit(c);
            i = version == version_ ? i + 1 : After(key);
        }
    }

  private:
    struct Key {
        int order;
        std::uint64_t sequence;
    };
    static Key KeyOf(const Component* c);
    static bool Less(const Key& a, const Key& b);
    static bool IsNew(const Component* c, std::uint64_t firstNew);
    // The index of the first member whose key is after `key`.
    std::size_t After(const Key& key) const;

    std::vector<Component*> members_;
    std::uint64_t version_ = 0;  // counts changes, so a run knows to find its place again
};

}  // namespace df
