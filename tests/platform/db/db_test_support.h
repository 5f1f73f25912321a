// Helpers of the database tests: a session on a fresh file, and rows read back as text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/session.h"

namespace dbtest {

// A fresh database file in a temporary folder, removed with the object.
class TempFile {
  public:
    TempFile();
    ~TempFile();
    const std::string& path() const { return path_; }

  private:
    std::string dir_, path_;
};

// A value as the command-line tool prints it (db::plainText): NULL empty, numbers in shortest form,
// dates canonical.
std::string text(const db::Value& v);

// Every row of a query, each as its fields' text joined by '|'.
std::vector<std::string> rows(db::Session& s, const std::string& sql,
                              const db::Params& params = {});
// The one value of a one-row, one-column query.
std::string scalar(db::Session& s, const std::string& sql, const db::Params& params = {});

// The ORA code of the error a statement raises, or 0 when it runs.
int errorCode(db::Session& s, const std::string& sql, const db::Params& params = {});

}  // namespace dbtest
