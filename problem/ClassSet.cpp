// SPDX-License-Identifier: MIT
#include "problem/ClassSet.h"

namespace {

// Passes the draws on, and calls poll after every 1024 of them.
class PolledRandom final : public RandomSource {
public:
    // poll is held by reference, so the caller's function must outlive this object.
    PolledRandom(uint32_t seed, const std::function<void()>& poll) : inner(seed), poll(poll) {}
    int32_t Random(int32_t n) override {
        // Runs before the 1024th, 2048th and so on number is drawn, so an exception from poll
        // leaves before that draw is made. Without poll nothing is counted.
        if (poll && ++draws % 1024 == 0)
            poll();
        return inner.Random(n);
    }

private:
    LcgRandom inner;
    const std::function<void()>& poll;
    uint32_t draws = 0;
};

} // namespace

std::vector<PlannedPage> PlannedPages(int sheets, ClassSetRequest::Pages pages, ClassSetRequest::Order order,
                                      bool twoSided) {
    using Pages = ClassSetRequest::Pages;
    std::vector<PlannedPage> planned;
    // An odd count means the next page is a back. With three sheets, both kinds, problems first
    // and two-sided, the fourth page would be a back behind a problem page, so a blank goes in and
    // the answers start on page five.
    const auto add = [&](int sheet, bool answers) {
        // A back never takes a page of the other kind than its front.
        if (twoSided && planned.size() % 2 == 1 && planned.back().answers != answers)
            planned.push_back({});
        planned.push_back({sheet, answers});
    };
    const bool alternating = pages == Pages::Both && order == ClassSetRequest::Order::Alternating;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (pages != Pages::Answers)
            add(sheet, false);
        if (pages == Pages::Answers || alternating)
            add(sheet, true);
    }
    if (pages == Pages::Both && !alternating)
        for (int sheet = 0; sheet < sheets; ++sheet)
            add(sheet, true);
    return planned;
}

ClassSet MakeClassSet(const ClassSetRequest& request, const std::function<void()>& poll) {
    PolledRandom rng(request.seed, poll);
    ClassSet made{BuildDifferentSheets(request.settings, request.sheets, rng), {}, {}};
    using Pages = ClassSetRequest::Pages;
    // Each document is planned from an empty list, so the answers start on a front with no blank
    // before them. With a single kind of page the order has no effect.
    if (request.answersApart && request.pages == Pages::Both) {
        made.pages = PlannedPages(request.sheets, Pages::Problems, request.order, request.twoSided);
        made.answerPages = PlannedPages(request.sheets, Pages::Answers, request.order, request.twoSided);
    } else {
        made.pages = PlannedPages(request.sheets, request.pages, request.order, request.twoSided);
    }
    return made;
}
