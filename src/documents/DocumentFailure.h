#pragma once

#include "DocumentText.h"

#include <exception>

namespace lunvexa {

// Ends the taking apart of a document from deep inside a parser; extractDocumentText turns it
// into the fault it carries.
class DocumentFailure final : public std::exception
{
public:
    explicit DocumentFailure(DocumentFault fault)
        : m_fault(fault)
    {
    }

    DocumentFault fault() const { return m_fault; }
    const char* what() const noexcept override { return "document failure"; }

private:
    DocumentFault m_fault;
};

} // namespace lunvexa
