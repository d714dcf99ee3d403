// SPDX-License-Identifier: MIT
#pragma once

#include "platform/UserError.h"
#include "problem/ClassSet.h"

#include <functional>

// What the user is told when the settings cannot give a sheet its problems: the window's preview and a class
// set alike.
inline const QString ShortfallWarning = QStringLiteral("今の条件では、指定された問題数が確保できません。");

// Why the sheets of a class set cannot be made, told for the user.
class ClassSetRefusal : public UserError {
public:
    ClassSetRefusal(ClassSetError::Kind kind, const QString& message) : UserError(message), kind(kind) {}
    const ClassSetError::Kind kind;
};

// MakeClassSet(request, poll), its ClassSetError told as a ClassSetRefusal. conditions, unless empty, names
// the settings the way the user gave them; the window's own fields need no naming.
ClassSet MakeClassSetOrRefuse(const ClassSetRequest& request, const QString& conditions,
                              const std::function<void()>& poll = {});
