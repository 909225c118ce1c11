/*
 * Downloads a 300000-byte file from a loopback server that has a stall fault set, with a timeout
 * of 2000, and prints the progress, the error if one is thrown and the body bytes sent for each
 * request.
 */
#include <gtest/gtest.h>
#include "update/downloader/FileDownloader.h"
#include "support/LoopbackHttpServer.h"
#include "app/TempDir.h"
TEST(Exp, Stall) {
  TempDir dir; TestSupport::LoopbackHttpServer server;
  server.ServeFile("/a", std::string(300000, 'x'));
  server.SetFault("/a", TestSupport::LoopbackHttpServer::Fault::Stall, 40000);
  Downloader::FileDownloader d; d.SetTimeout(2000);
  d.ProgressChanged.Add([](Downloader::FileDownloader&, const Downloader::DownloadEventArgs& e){ printf("progress %ld\n", (long)e.CurrentFileSize()); });
  try { d.Download(server.Url("/a"), (dir.Path()/"f").string()); } catch (const std::exception& e) { printf("err %s\n", e.what()); }
  for (auto n : server.BodyBytesPerRequest()) printf("sent %ld\n", (long)n);
}
