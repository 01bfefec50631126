// Writes the generated dictionary of the benchmarks (1,000 tables of 50 fields; 10 of 4 when
// VELMORA_BENCH_SMALL is set) to a new database file, and the engine's field-listing statement,
// as the dictionary sends it, to a script file: the inputs of the whole-process comparisons.
//
//   make_dictionary FILE STATEMENT_FILE
#include <filesystem>
#include <fstream>
#include <iostream>

#include "bench_dictionary.h"
#include "field_statements.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_dictionary FILE STATEMENT_FILE\n";
    return 2;
  }
  try {
    std::filesystem::remove(argv[1]);
    velmora::tsql::Session session = velmora::tsql::Session::Open(argv[1]);
    velmora::bench::CreateDictionary(session, velmora::bench::FullDictionary(), false);
    std::ofstream statement(argv[2], std::ios::binary | std::ios::trunc);
    statement << velmora::bench::EngineFieldSelect() << " ORDER BY b.FSequence,b.Name,a.Sequence_, a.Name \n";
    if (!statement) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "make_dictionary: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
