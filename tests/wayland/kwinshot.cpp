// End-to-end tests on KWin: what the compositor shows in a rectangle of its screen, through its
// screenshot service on the session bus (allowed to any caller when KWin runs with
// KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1), written as a PPM file. The rectangle is in the
// compositor's logical coordinates; with --native the image has the output's own pixels (at a
// scale of 1.5, a 100 x 100 rectangle is 150 x 150 of them), else as many as the rectangle.
//   kwinshot [--native] X Y W H FILE.ppm
#include <dbus/dbus.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image_file.h"

namespace {

// The reply's dictionary entries this tool needs.
struct ShotFormat {
    // Zero stands for an entry the reply did not have: ReadFormat refuses a zero width or height,
    // and main's range check refuses a zero format.
    uint32_t width = 0, height = 0, stride = 0, format = 0;
};

// Walks the reply's first argument, an array of string-to-variant entries, and copies the numbers
// it knows by key, in whatever order they come. False when the reply has another shape or the
// sizes do not fit together.
bool ReadFormat(DBusMessage* reply, ShotFormat& out) {
    DBusMessageIter top, dict;
    if (!dbus_message_iter_init(reply, &top) || dbus_message_iter_get_arg_type(&top) != DBUS_TYPE_ARRAY) return false;
    dbus_message_iter_recurse(&top, &dict);
    // Past the last entry the type is no longer DICT_ENTRY, which ends the loop; an empty array
    // ends it at once.
    for (; dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&dict)) {
        DBusMessageIter entry, variant;
        dbus_message_iter_recurse(&dict, &entry);
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &variant);
        // Entries of other types are passed over, since the read below writes into a uint32_t.
        if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_UINT32) continue;
        uint32_t value = 0;
        dbus_message_iter_get_basic(&variant, &value);
        if (!std::strcmp(key, "width")) out.width = value;
        if (!std::strcmp(key, "height")) out.height = value;
        if (!std::strcmp(key, "stride")) out.stride = value;
        if (!std::strcmp(key, "format")) out.format = value;
    }
    // A row may be padded but not shorter than its pixels: 150 pixels of 4 bytes need a stride of
    // at least 600.
    return out.width && out.height && out.stride >= out.width * 4;
}

// Returns 1 so that main can report and leave in one statement; a usage error returns 2 instead.
int Fail(const char* what, const char* detail = "") {
    std::fprintf(stderr, "kwinshot: %s%s%s\n", what, *detail ? ": " : "", detail);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // A dbus_bool_t rather than a bool, because its address is given to libdbus below, which reads
    // a value of that size.
    dbus_bool_t native = argc > 1 && !std::strcmp(argv[1], "--native");
    if (native) {
        // Drops the option, so that the rectangle and the file are argv[1] to argv[5] either way.
        --argc;
        ++argv;
    }
    if (argc != 6) {
        std::fprintf(stderr, "usage: kwinshot [--native] X Y W H FILE.ppm\n");
        return 2;
    }
    int32_t x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    uint32_t w = static_cast<uint32_t>(std::atoi(argv[3])), h = static_cast<uint32_t>(std::atoi(argv[4]));
    // Negative sizes are caught here too: -1 has become 4294967295. Text that is no number gives
    // 0.
    if (w == 0 || h == 0 || w > 8192 || h > 8192) return Fail("bad rectangle");

    DBusError error;
    dbus_error_init(&error);
    // A private connection, as it is closed explicitly at the end, which libdbus forbids for a
    // shared one.
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!bus) return Fail("no session bus", error.message);
    // By default libdbus ends the process when a bus connection obtained this way is lost; without
    // that the loss comes back as an error to report.
    dbus_connection_set_exit_on_disconnect(bus, false);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return Fail("no pipe");

    DBusMessage* call = dbus_message_new_method_call("org.kde.KWin", "/org/kde/KWin/ScreenShot2",
                                                     "org.kde.KWin.ScreenShot2", "CaptureArea");
    DBusMessageIter args, options;
    dbus_message_iter_init_append(call, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &x);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &y);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &w);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &h);
    // The options are opened and closed even when there are none, because the array is part of the
    // call's signature.
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &options);
    if (native) {
        DBusMessageIter entry, value;
        const char* key = "native-resolution";
        dbus_message_iter_open_container(&options, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, DBUS_TYPE_BOOLEAN_AS_STRING, &value);
        dbus_message_iter_append_basic(&value, DBUS_TYPE_BOOLEAN, &native);
        dbus_message_iter_close_container(&entry, &value);
        dbus_message_iter_close_container(&options, &entry);
    }
    dbus_message_iter_close_container(&args, &options);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UNIX_FD, &pipe_fds[1]);
    // Waits up to 10 seconds; an error reply also comes back as null, with its text in error.
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, 10000, &error);
    dbus_message_unref(call);
    // It must be closed here all the same: while this process holds a write end, the read loop
    // below would never see the end of the data.
    close(pipe_fds[1]);  // the message holds its own copy
    if (!reply) return Fail("the screenshot was refused", error.message);
    ShotFormat format;
    bool known = ReadFormat(reply, format);
    dbus_message_unref(reply);
    if (!known) return Fail("the reply does not describe the image");
    // 4, 5 and 6 are 32-bit pixels as 0xAARRGGBB (alpha unused, straight or premultiplied).
    if (format.format < 4 || format.format > 6) return Fail("unexpected pixel format");

    std::vector<unsigned char> data;
    unsigned char chunk[65536];
    // A read may return any part of the image, so the pieces are gathered until a read of 0 says
    // that the writers have closed the pipe.
    for (ssize_t n; (n = read(pipe_fds[0], chunk, sizeof chunk)) != 0;) {
        if (n < 0) return Fail("reading the image failed");
        data.insert(data.end(), chunk, chunk + n);
    }
    close(pipe_fds[0]);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    if (data.size() < static_cast<size_t>(format.stride) * format.height) return Fail("the image is short");

    Image image{static_cast<int>(format.width), static_cast<int>(format.height), {}};
    image.pixels.resize(static_cast<size_t>(format.width) * format.height);
    for (uint32_t row = 0; row < format.height; ++row)
        for (uint32_t col = 0; col < format.width; ++col) {
            uint32_t p;
            // Rows start a stride apart: with a stride of 640, row 2, column 3 is at byte 2 * 640
            // + 12 = 1292. memcpy reads it without asking for alignment.
            std::memcpy(&p, &data[static_cast<size_t>(row) * format.stride + col * 4], 4);
            // Drops the alpha byte, 0xFF102030 becoming 0x102030, and packs the rows without their
            // padding.
            image.pixels[static_cast<size_t>(row) * format.width + col] = p & 0xFFFFFF;
        }
    return WritePpm(argv[5], image) ? 0 : Fail("cannot write", argv[5]);
}
