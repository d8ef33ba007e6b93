// IFCXString: error, warning, information and fixed texts appended from the own string lists.
#include "addon/text/IFCXString.h"

#include <cstring>
#include <new>

#include "addon/host/HostMemory.h"
#include "addon/text/MessageLists.h"
#include "addon/text/OwnResources.h"
#include "platform/vxroot/bmManager.h"

namespace {

using Fetch = char* (*)(char*, std::int16_t, std::int16_t);

void AppendListString(IFCXString& text, Fetch fetch, std::int16_t listId, std::int16_t index) {
    char buffer[kResourceStringSize];
    buffer[0] = '\0';
    text.Append(fetch(buffer, listId, index));
}

}  // namespace

IFCXString::~IFCXString() = default;

IFCXString& IFCXString::Append(const char* text) {
    CXString::Append(text);
    return *this;
}

IFCXString& IFCXString::Append(const CXString& other) {
    CXString::Append(other);
    return *this;
}

IFCXString& IFCXString::AppendText(std::int16_t n) {
    AppendListString(*this, GetLocString, kGeneralList, n);
    return *this;
}

IFCXString& IFCXString::AppendInfo(std::int16_t n) {
    AppendListString(*this, GetLocString, kInfoList, n);
    return *this;
}

IFCXString& IFCXString::AppendError(std::int16_t n) {
    AppendListString(*this, GetLocString, kGeneralList, kErrorLeadText);
    AppendListString(*this, GetLocString, kErrorList, n);
    return *this;
}

IFCXString& IFCXString::AppendWarning(std::int16_t n) {
    AppendListString(*this, GetLocString, kGeneralList, kWarningLeadText);
    AppendListString(*this, GetLocString, kWarningList, n);
    return *this;
}

IFCXString& IFCXString::AppendFixText(std::int16_t n) {
    AppendListString(*this, GetFixString, kFixedList, n);
    return *this;
}

IFCXString& IFCXString::AppendTextResource(std::uint16_t id) {
    if (id == 0) {
        Clear();
        return *this;
    }
    tectora::Handle data = nullptr;
    LoadOwnResource(tectora::FourCc("TEXT"), id, &data);
    const std::int64_t size = data != nullptr ? GetHandleSize(data) : 0;
    if (size > 0) {
        char* text = new (std::nothrow) char[static_cast<std::size_t>(size) + 1];
        if (text != nullptr) {
            std::memcpy(text, *data, static_cast<std::size_t>(size));
            text[size] = '\0';
            Append(text);
            delete[] text;
        }
    }
    // The handle is the loader's own, so it goes back whatever the add-on's state.
    bmManager::HandleDispose(&data);
    return *this;
}
