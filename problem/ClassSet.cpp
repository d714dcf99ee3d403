// SPDX-License-Identifier: MIT
#include "problem/ClassSet.h"

std::vector<PlannedPage> PlannedPages(int sheets, ClassSetRequest::Pages pages, ClassSetRequest::Order order,
                                      bool twoSided) {
    using Pages = ClassSetRequest::Pages;
    std::vector<PlannedPage> planned;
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

ClassSet MakeClassSet(const ClassSetRequest& request) {
    LcgRandom rng(request.seed);
    ClassSet made{BuildDifferentSheets(request.settings, request.sheets, rng), {}, {}};
    using Pages = ClassSetRequest::Pages;
    if (request.answersApart && request.pages == Pages::Both) {
        made.pages = PlannedPages(request.sheets, Pages::Problems, request.order, request.twoSided);
        made.answerPages = PlannedPages(request.sheets, Pages::Answers, request.order, request.twoSided);
    } else {
        made.pages = PlannedPages(request.sheets, request.pages, request.order, request.twoSided);
    }
    return made;
}
