# The project's commands. `make run` plays; `make test` is what CI runs.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
# CI sets CI=true: warnings are errors there.
WERROR := $(if $(filter true,$(CI)),ON,OFF)
STAMP := build/.deps-installed

.PHONY: deps build run test bench asan screenshot clean configure install

deps: $(STAMP)

$(STAMP): scripts/install-deps.sh
	bash scripts/install-deps.sh
	@mkdir -p build && touch $(STAMP)

configure: deps
	cmake --preset $(PRESET) -DVORPLE_WERROR=$(WERROR) >/dev/null

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/vorple $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	@set -e; for b in $(BUILD_DIR)/bench/bench_*; do \
	  echo "== $$b"; $$b --benchmark_min_time=0.2 $(BENCH_ARGS); \
	done

# A mid-match frame (the bot playing) rendered without a display.
screenshot: build
	SDL_VIDEODRIVER=dummy ./$(BUILD_DIR)/vorple --bot --screenshot build/screenshot.png

asan:
	$(MAKE) test PRESET=asan

# Installs under PREFIX (default /usr/local); DESTDIR stages it elsewhere.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf build
