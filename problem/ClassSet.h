// SPDX-License-Identifier: MIT
#pragma once

#include "problem/ClassSetSheets.h"
#include "problem/Settings.h"

#include <cstdint>
#include <functional>
#include <vector>

// The most sheets one class set holds, however they are asked for.
constexpr int MaxSheets = 1000;

// A class set as the teacher asks for it, whether from the command line or the window.
struct ClassSetRequest {
    enum class Pages { Problems, Answers, Both };
    enum class Order { ProblemsFirst, Alternating };

    WorksheetSettings settings;
    int sheets = 1;
    Pages pages = Pages::Both;
    Order order = Order::ProblemsFirst; // of Both, when the answers are not apart
    bool answersApart = false;          // of Both: the answer pages make a document of their own
    bool twoSided = false;              // to be printed on both sides of the paper
    uint32_t seed = 0;
};

// A page of a class set's document: a sheet's problem or answer page, or a blank one.
struct PlannedPage {
    int sheet = -1; // into the sheets; -1 for a blank page
    bool answers = false;

    friend bool operator==(const PlannedPage&, const PlannedPage&) = default;
};

// The sheets of a class set, and the pages of its documents in order.
struct ClassSet : DifferentSheets {
    std::vector<PlannedPage> pages;       // the document to print or write
    std::vector<PlannedPage> answerPages; // the answers' own document when they are apart, else none
};

// The pages of sheets sheets: with Both, all the problem pages and then the answer pages in the same order,
// or each problem page followed by its answer page. Two-sided, a blank page goes wherever an answer page
// would otherwise share a sheet of paper with a problem page.
std::vector<PlannedPage> PlannedPages(int sheets, ClassSetRequest::Pages pages, ClassSetRequest::Order order,
                                      bool twoSided);

// The class set of request, its sheets drawn from request.seed: the same request makes the same class set
// on any machine. Raises ClassSetError as BuildDifferentSheets does. poll, when given, is called after every
// 1024 random draws of the search, so that a caller can keep its window alive and end the search by raising
// from it; the draws are the same with it or without.
ClassSet MakeClassSet(const ClassSetRequest& request, const std::function<void()>& poll = {});
