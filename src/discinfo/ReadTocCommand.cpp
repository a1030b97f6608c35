/*
 * Sends one READ TOC command, built by platform::optical, and copies the answer into the caller's
 * buffer. The buffer, the length and *openError are reset first, so a call that fails leaves zeros
 * and a length of 0.
 */
#include "discinfo/ReadTocCommand.h"

#include "platform/OpticalDevice.h"

#include <cstring>

namespace discinfo {

namespace {
constexpr unsigned kCommandTimeoutMs = 5000;
}

bool sendReadToc(const QString &node, int format, char *buffer, int size, int &length, int *openError)
{
    std::memset(buffer, 0, size_t(size));
    length = 0;
    if (openError)
        *openError = 0;
    if (node.isEmpty())
        return false;
    int error = 0;
    std::unique_ptr<platform::optical::OpticalDevice> device = platform::optical::openDevice(node, &error);
    if (!device) {
        if (openError)
            *openError = error;
        return false;
    }
    const platform::optical::ScsiResult result =
        device->sendCommandIn(platform::optical::readTocCommand(format, size, kCommandTimeoutMs));
    // The device is closed before the result is checked, so it is released on failure as well.
    device.reset();
    if (!result.success())
        return false;
    length = qBound(0, int(result.data.size()), size);
    std::memcpy(buffer, result.data.constData(), size_t(length));
    return true;
}

} // namespace discinfo
