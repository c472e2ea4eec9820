#pragma once

#include "documents/DocumentText.h"

#include <QTest>

namespace lunvexa {
// QCOMPARE finds it by argument-dependent lookup: {fault, "text"}.
char* toString(const DocumentText& document);
char* toString(DocumentFault fault);
} // namespace lunvexa

Q_DECLARE_METATYPE(lunvexa::DocumentFault)
