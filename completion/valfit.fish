# fish completion for valfit: its option words, each with what it does.
complete -c valfit -f
complete -c valfit -o all -d 'one row per series value, wider error window'
complete -c valfit -o csv -d 'comma-separated columns'
complete -c valfit -o debug -d 'trace the value and the step-downs on standard error'
complete -c valfit -o e24 -d 'the E24 series'
complete -c valfit -o e96 -d 'the E96 series'
complete -c valfit -o help -d 'the usage text'
complete -c valfit -o mix -d 'E24 and E96 together plus 5.00'
complete -c valfit -o prod -d 'approximate by a product'
complete -c valfit -o tab -d 'tab-separated columns'
complete -c valfit -o verbose -d 'accepted, changes nothing'
complete -c valfit -o version -d 'the version line'
