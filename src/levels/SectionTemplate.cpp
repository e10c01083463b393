/*
 * Formats the section's root object name; a negative index is written as 00.
 */
#include "levels/SectionTemplate.h"

#include <cstdio>

namespace df {

std::string SectionTemplate::RootName() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Section %02d", index < 0 ? 0 : index);
    return buffer;
}

}  // namespace df
