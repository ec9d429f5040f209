#include "board/board_store.hpp"

namespace board {

std::unique_ptr<BoardStore> openPostgres(const std::string&) {
    throw StoreError("this build has no PostgreSQL store");
}

}  // namespace board
