#pragma once

#include "bank/QuestionRow.h"

#include <QTest>

#include <string>
#include <vector>

// Failure output for GBK byte strings and rows, shared by the tests: printable ASCII as it is, every other
// byte as \xNN, so a failed comparison shows the differing bytes.
namespace lunvexa {
// QCOMPARE finds it by argument-dependent lookup: {"number", "question", "options", "answer"}.
char* toString(const QuestionRow& row);
} // namespace lunvexa

namespace QTest {
template <> char* toString(const std::string& text);
template <> char* toString(const std::vector<std::string>& texts);
template <> char* toString(const std::vector<lunvexa::QuestionRow>& rows);
} // namespace QTest

using Rows = std::vector<lunvexa::QuestionRow>;
using Texts = std::vector<std::string>;
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(Texts)
