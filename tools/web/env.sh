# Sourced by the web build scripts: where the cache lives and how emcc runs offline.
# Debian's emscripten keeps its library cache read-only and its SDL ports fetch from the
# internet; the build uses a private writable copy of both its config and its cache instead.
# A job runner may start us without HOME: the user's own folder then, from the password file.
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
crew_web_cache="${CREW_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/crew-arcade/web}"
crew_web_prefix="$crew_web_cache/prefix"   # the libraries built for the browser
export NODE_PATH=/usr/share/nodejs
export EM_CONFIG="$crew_web_cache/emscripten.config"
crew_web_node="$(command -v node)"

crew_web_setup_emcc() {
  mkdir -p "$crew_web_cache"
  if [ ! -f "$EM_CONFIG" ] || ! grep -q "^CACHE = '$crew_web_cache/em-cache'" "$EM_CONFIG"; then
    # The shipped file has no final newline: start the added lines on a new line.
    sed 's/^FROZEN_CACHE = True/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten > "$EM_CONFIG.tmp"
    printf "\nCACHE = '%s'\nNODE_JS = '%s'\n" "$crew_web_cache/em-cache" "$crew_web_node" >> "$EM_CONFIG.tmp"
    mv "$EM_CONFIG.tmp" "$EM_CONFIG"
  fi
  if [ ! -f "$crew_web_cache/em-cache/sysroot_install.stamp" ]; then
    # Start from the libraries Debian ships prebuilt; emcc adds the variants it lacks.
    rm -rf "$crew_web_cache/em-cache.tmp"
    cp -a /usr/share/emscripten/cache "$crew_web_cache/em-cache.tmp"
    rm -f "$crew_web_cache/em-cache.tmp/cache.lock"
    mv "$crew_web_cache/em-cache.tmp" "$crew_web_cache/em-cache"
  fi
}
