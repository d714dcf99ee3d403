// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <stdexcept>

// An error the user is shown. Its message travels whole: what() would end at an embedded NUL.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& message)
        : std::runtime_error(message.toStdString()), message(message) {}
    const QString& Message() const { return message; }

private:
    QString message;
};
