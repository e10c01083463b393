/*
 * Keeps the members sorted by execution order, then sequence, so a place can be found by binary
 * search. Changes to the list raise version_, which tells a pass in progress to find its place
 * again through After.
 */
#include "platform/core/PhaseList.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace df {

PhaseList::Key PhaseList::KeyOf(const Component* c) {
    return {c->executionOrder_, c->sequence_};
}

bool PhaseList::Less(const Key& a, const Key& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}

bool PhaseList::IsNew(const Component* c, std::uint64_t firstNew) {
    return c->sequence_ >= firstNew;
}

std::size_t PhaseList::After(const Key& key) const {
    // Works even if the key's own component has left: with sequences 3, 5, 8 of equal order, key 5
    // gives index 2, or index 1 once 5 is gone; both are member 8.
    auto at = std::upper_bound(members_.begin(), members_.end(), key,
                               [](const Key& k, const Component* c) { return Less(k, KeyOf(c)); });
    return static_cast<std::size_t>(at - members_.begin());
}

void PhaseList::Add(Component* component) {
    Key key = KeyOf(component);
    auto at = std::lower_bound(members_.begin(), members_.end(), key,
                               [](const Component* c, const Key& k) { return Less(KeyOf(c), k); });
    if (at != members_.end() && *at == component) {
        return;
    }
    members_.insert(at, component);
    ++version_;
}

void PhaseList::Remove(Component* component) {
    Key key = KeyOf(component);
    auto at = std::lower_bound(members_.begin(), members_.end(), key,
                               [](const Component* c, const Key& k) { return Less(KeyOf(c), k); });
    if (at == members_.end() || *at != component) {
        at = std::find(members_.begin(), members_.end(), component);  // reordered meanwhile
    }
    if (at != members_.end()) {
        members_.erase(at);
        ++version_;
    }
}

void PhaseList::Reorder(Component* component) {
    // A linear search, because the member still sits where its old order put it while KeyOf reads
    // the new one.
    auto at = std::find(members_.begin(), members_.end(), component);
    if (at != members_.end()) {
        members_.erase(at);
        Add(component);
    }
}

}  // namespace df
