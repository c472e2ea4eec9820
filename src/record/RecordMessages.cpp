/*
 * Builds the notice shown after a damaged record was set aside.
 */
#include "RecordMessages.h"

namespace lunvexa::RecordMessage {

std::string damaged(std::string_view asideName)
{
    return " 学习记录已损坏, 已改名为" + std::string(asideName) + "保存, 新的学习记录已开始";
}

} // namespace lunvexa::RecordMessage
