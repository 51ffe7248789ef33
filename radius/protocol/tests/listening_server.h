// A server over in-memory tables listening on 127.0.0.1 at an ephemeral port,
// stopped at scope end; for the real RADIUS clients.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "radius/protocol/rpdu.h"
#include "radius/protocol/tests/memory_directory.h"

namespace ixtora::tests {

class ListeningServerTest : public ::testing::Test {
 protected:
  static constexpr const char* kPeerSecret = "testing123-orvex";

  void SetUp() override {
    db_->SetRadiusConfig("1812", kPeerSecret);
    db_->AddUser("alice", "wonderland", {3, 1000, 2000, 5, "staff", "10", "prof-1", "rule-1"});
    db_->SetCardAuth("alice", 0);
    db_->AddUser("bob", "builder");
    server_ = std::make_unique<CRPDU>(db_->MakeDirectory());
    server_->SetBindAddress(htonl(INADDR_LOOPBACK), 0);
    ASSERT_EQ(CRPDU::Listen(server_.get()), 1);
  }
  void TearDown() override { server_->Stop(); }

  std::string Address() const { return "127.0.0.1:" + std::to_string(server_->BoundPort()); }
  std::string Port() const { return std::to_string(server_->BoundPort()); }

  std::shared_ptr<MemoryDatabase> db_ = std::make_shared<MemoryDatabase>();
  std::unique_ptr<CRPDU> server_;
};

}  // namespace ixtora::tests
