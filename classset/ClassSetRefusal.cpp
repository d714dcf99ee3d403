// SPDX-License-Identifier: MIT
#include "classset/ClassSetRefusal.h"

// Hands back the class set, or turns a ClassSetError into a ClassSetRefusal of the same kind with
// a message for the user. Exceptions of other types are not caught here.
ClassSet MakeClassSetOrRefuse(const ClassSetRequest& request, const QString& conditions,
                              const std::function<void()>& poll) {
    try {
        return MakeClassSet(request, poll);
    } catch (const ClassSetError& error) {
        // error.made counts problems in this message but sheets in the one below. Empty conditions
        // drop their whole clause: 20 asked and 7 found then gives just those two numbers.
        if (error.kind == ClassSetError::Shortfall)
            throw ClassSetRefusal(
                error.kind,
                ShortfallWarning +
                    QStringLiteral("（%1%2 問のところ %3 問しか見つかりませんでした）")
                        .arg(conditions.isEmpty() ? QString() : conditions + QStringLiteral(" では、"))
                        .arg(request.settings.ProblemCount)
                        .arg(error.made));
        throw ClassSetRefusal(
            error.kind,
            QStringLiteral("互いに異なるプリントは %1 枚までしか見つかりませんでした（%2見つかった %3 "
                           "通りの問題から、%4 問ずつ）")
                .arg(error.made)
                .arg(conditions.isEmpty() ? QString() : conditions + QStringLiteral(" で"))
                .arg(error.problemsFound)
                .arg(request.settings.ProblemCount));
    }
}
