// The mark of the database server library's public interface. libpalletdb.so is compiled with
// hidden visibility, so the host, libpalletreport.so, the command-line tool and the other modules
// see only the classes and functions that carry PALLETDB_EXPORT; the translator's stages and the
// host database's internals stay inside. Part of platform/db (DESIGN sections 2 and 3).
#pragma once

#define PALLETDB_EXPORT __attribute__((visibility("default")))
