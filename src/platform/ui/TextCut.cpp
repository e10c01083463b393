#include "platform/ui/TextCut.h"

namespace df {

std::string TextCut::Cut(std::string_view text, std::size_t characters) {
    std::size_t counted = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (starts && counted++ == characters) {
            return std::string(text.substr(0, at));
        }
    }
    return std::string(text);
}

std::string TextCut::CutMarked(std::string_view text, std::size_t characters) {
    std::string cut = Cut(text, characters);
    return cut.size() < text.size() ? cut + "..." : cut;
}

}  // namespace df
