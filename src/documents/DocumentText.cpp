/*
 * Maps each fault to its status message through a switch; none and cancelled fall out of the
 * switch to an empty string.
 */
#include "DocumentText.h"

namespace lunvexa {

std::string documentFaultMessage(DocumentFault fault)
{
    switch (fault) {
    case DocumentFault::damaged:
        return " 文档读取失败,文件已损坏或格式不符";
    case DocumentFault::noText:
        return " 文档中没有可识别的文字";
    case DocumentFault::encrypted:
        return " 文档已加密,无法读取";
    case DocumentFault::tooLarge:
        return " 文档过大,已停止读取";
    case DocumentFault::none:
    case DocumentFault::cancelled:
        break;
    }
    return {};
}

} // namespace lunvexa
