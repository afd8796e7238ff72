// Tests of the X11 driver: a private server, the driver's connection to it, and a second client
// playing another program.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "driver/x11/connection.h"
#include "xvfb_server.h"

namespace platform::x11::testing {

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.started()) << server_.error();
        std::string error;
        c_ = Connection::Open(server_.display(), error);
        ASSERT_TRUE(c_) << error;
        other_ = XOpenDisplay(server_.display().c_str());
        ASSERT_NE(other_, nullptr);
    }
    void TearDown() override {
        if (other_) XCloseDisplay(other_);
    }
    Atom Named(const char* name) { return XInternAtom(other_, name, False); }

    XvfbServer server_;
    std::unique_ptr<Connection> c_;
    Display* other_ = nullptr;  // the other program's connection
};

}  // namespace platform::x11::testing
