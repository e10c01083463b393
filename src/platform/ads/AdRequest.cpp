/*
 * Collects keywords in a builder and copies them into a request, so one builder can build several.
 */
#include "platform/ads/AdRequest.h"

namespace df {

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
    keywords_.push_back(std::move(keyword));
    return *this;
}

AdRequest AdRequest::Builder::Build() const {
    AdRequest request;
    request.keywords_ = keywords_;
    return request;
}

}  // namespace df
