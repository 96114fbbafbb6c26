# Build folders configured by earlier versions keep the made-up addresses those
# versions gave as defaults, and every printout would go on carrying them.
# Exactly those values are cleared, so an address set on purpose stays; the
# help page setting, which nothing reads any more, goes too.
function(km_clear_old_placeholder_addresses)
  set(old
    KM_WEB_ADDRESS "https://www.example.invalid/"
    KM_WEB_HOST "www.example.invalid"
    KM_CONTACT_EMAIL "support@example.invalid"
    KM_COMMENTS_EMAIL "comments@example.invalid")
  while(old)
    list(POP_FRONT old name value)
    if(DEFINED CACHE{${name}} AND "$CACHE{${name}}" STREQUAL "${value}")
      unset(${name} CACHE)
    endif()
  endwhile()
  unset(KM_WEB_HELP_ADDRESS CACHE)
endfunction()
