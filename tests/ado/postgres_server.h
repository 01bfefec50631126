// The PostgreSQL server helpers live with the other shared test helpers.
#ifndef VELMORA_TESTS_ADO_POSTGRES_SERVER_H_
#define VELMORA_TESTS_ADO_POSTGRES_SERVER_H_

#include "support/postgres_server.h"

#endif  // VELMORA_TESTS_ADO_POSTGRES_SERVER_H_
