// A minimal host program: uses the installed public headers and library.
#include <iostream>

#include "velmora/host_dictionary.h"
#include "velmora/variant.h"

int main() {
  auto dict = velmora::HostDictionary::Create();
  dict->SetValue("TableID", velmora::Variant(int32_t{42}));
  std::cout << "TableID=" << dict->GetValue("tableid").ToString() << "\n";
  return 0;
}
